#include "name_ranker.hpp"

#include "name_order.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace burg {

namespace {

using Word = std::uint64_t;

Word word_at(std::string_view name, std::size_t depth) {
    Word word = 0;
    std::memcpy(&word, name.data() + depth, sizeof word);
    return word;
}

// Eight bytes folded at once: a byte from 'A' to 'Z' gains the 0x20 that makes it lower case.
Word folded_word(Word word) {
    constexpr Word ones = 0x0101010101010101;
    constexpr Word high = 0x80 * ones;
    const Word low = word & ~high;
    const Word from_a = low + (0x80 - 'A') * ones; // high bit set where the byte is 'A' or above
    const Word past_z = low + (0x80 - 'Z' - 1) * ones; // ... and where it is above 'Z'
    const Word upper = from_a & ~past_z & ~word & high;
    return word | upper >> 2;
}

// Ranks distinct names in name_less order by a merge sort that carries, with each name, the
// length of the prefix it shares with the name before it in its run. Two names then meet only
// where they can first differ, so a prefix that many names share is read a few times in all
// rather than once per comparison, a word at a time: the work is O(n log n) steps plus the
// bytes that tell the names apart, in whatever order the names come. It orders by folded bytes
// first, then sorts each run of names equal folded again by their exact bytes.
class NameRanker {
public:
    explicit NameRanker(const std::vector<std::string_view>& names)
        : run_(names.size())
        , spare_(names.size()) {
        for (std::size_t i = 0; i < run_.size(); ++i) {
            run_[i] = {names[i], head_at(names[i], 0, false), 0, static_cast<std::uint32_t>(i)};
        }
    }

    // The rank of each name, by its index.
    std::vector<std::uint32_t> ranks() {
        rank_by_heads(0, run_.size(), 0, head_levels);
        for (std::size_t begin = 0; begin < run_.size();) {
            auto end = begin + 1;
            while (end < run_.size() && run_[end].shared == run_[end].text.size() &&
                   run_[end].text.size() == run_[end - 1].text.size()) {
                ++end;
            }
            if (end - begin > 1) {
                for (auto i = begin; i < end; ++i) {
                    run_[i] = {run_[i].text, head_at(run_[i].text, 0, true), 0, run_[i].name};
                }
                merge_sort(begin, end, true);
            }
            begin = end;
        }
        std::vector<std::uint32_t> ranks(run_.size());
        for (std::size_t i = 0; i < run_.size(); ++i) {
            ranks[run_[i].name] = static_cast<std::uint32_t>(i);
        }
        return ranks;
    }

private:
    // How many heads of eight bytes the names are first sorted by, one after the other, before
    // what is left is merged: few, so that names of a long shared prefix cost no more than two
    // passes each before the merges, which read such a prefix only a few times in all.
    static constexpr int head_levels = 2;

    struct Ranked {
        std::string_view text;
        Word head;          // head_at(text, shared), of which only the first `known` bytes count
        std::size_t shared; // bytes in common with the name before it in its run
        std::uint32_t name;
        std::uint32_t known = sizeof(Word);
    };

    struct Meeting {
        std::size_t shared; // bytes in common
        bool less;          // whether the first name goes first
    };

    static unsigned char byte_of(char c, bool exact) {
        return static_cast<unsigned char>(exact ? c : folded(c));
    }

    // The name's eight bytes from `from` on as a number, the first the most significant and 0
    // past its end: where the heads of two names differ they tell the order, mostly without
    // reading either name.
    static Word head_at(std::string_view name, std::size_t from, bool exact) {
        Word head = 0;
        for (auto i = from; i < from + sizeof(Word); ++i) {
            head = head << 8U | (i < name.size() ? byte_of(name[i], exact) : 0U);
        }
        return head;
    }

    // Compares two names that agree in their first `from` bytes. Names equal folded are not
    // less either way.
    static Meeting meet(const Ranked& a, const Ranked& b, std::size_t from, bool exact) {
        const auto known = std::min(a.known, b.known);
        if (known > 0) {
            const auto mask = ~Word{0} << (8 * (sizeof(Word) - known));
            const auto x = a.head & mask;
            const auto y = b.head & mask;
            const auto differ = from + static_cast<std::size_t>(std::countl_zero(x ^ y)) / 8;
            if (x != y && differ < a.text.size() && differ < b.text.size()) {
                return {differ, x < y};
            }
        }
        const auto common = std::min(a.text.size(), b.text.size());
        auto i = from;
        for (; i + sizeof(Word) <= common; i += sizeof(Word)) {
            auto x = word_at(a.text, i);
            auto y = word_at(b.text, i);
            if (!exact) {
                x = folded_word(x);
                y = folded_word(y);
            }
            if (x != y) {
                break;
            }
        }
        while (i < common && byte_of(a.text[i], exact) == byte_of(b.text[i], exact)) {
            ++i;
        }
        return {i, i < common ? byte_of(a.text[i], exact) < byte_of(b.text[i], exact)
                              : a.text.size() < b.text.size()};
    }

    // Merges the sorted runs in [begin, middle) and [middle, end) of `from` into `to`.
    static void merge(const std::vector<Ranked>& from, std::vector<Ranked>& to, std::size_t begin,
                      std::size_t middle, std::size_t end, bool exact) {
        auto a = begin;
        auto b = middle;
        auto out = begin;
        // The next name of each run, with what it shares with the name last put out; the
        // first of a run, like the first put out, shares nothing.
        Ranked head_a = from[a];
        Ranked head_b = from[b];
        const auto take = [&](std::size_t& next, Ranked& head, std::size_t last) {
            to[out++] = head;
            if (++next < last) {
                head = from[next];
            }
        };
        // What the head now shares with the name put out: its known bytes move up by as
        // many, and only when none are left is the name read again.
        const auto moved_on = [exact](Ranked& head, std::size_t shared) {
            const auto moved = shared - head.shared;
            head.shared = shared;
            if (moved < head.known) {
                head.head <<= 8 * moved;
                head.known -= static_cast<std::uint32_t>(moved);
            } else {
                head.head = head_at(head.text, shared, exact);
                head.known = sizeof(Word);
            }
        };
        while (a < middle && b < end) {
            // The one that goes on longer with the name last put out is the smaller, and
            // shares with it what the other one shares with both.
            if (head_a.shared > head_b.shared) {
                take(a, head_a, middle);
            } else if (head_b.shared > head_a.shared) {
                take(b, head_b, end);
            } else {
                const auto met = meet(head_a, head_b, head_a.shared, exact);
                if (met.less) {
                    take(a, head_a, middle);
                    moved_on(head_b, met.shared);
                } else {
                    take(b, head_b, end);
                    moved_on(head_a, met.shared);
                }
            }
        }
        while (a < middle) {
            take(a, head_a, middle);
        }
        while (b < end) {
            take(b, head_b, end);
        }
    }

    // Sorts run_[begin, end), whose names all agree in their first `depth` bytes folded and are
    // that long at least, by their heads from there, with a radix sort whose work does not depend
    // on the names' order; then orders each run of equal heads on, by heads further on while
    // `levels` last and by the merge sort past them. Distinct heads order their names as
    // name_less does, and names of one head agree in as many bytes as both hold of it.
    void rank_by_heads(std::size_t begin, std::size_t end, std::size_t depth, int levels) {
        if (end - begin < 2) {
            return;
        }
        sort_by_head(begin, end);
        for (auto low = begin; low < end;) {
            auto high = low + 1;
            bool all_longer = run_[low].text.size() >= depth + sizeof(Word);
            while (high < end && run_[high].head == run_[low].head) {
                all_longer = all_longer && run_[high].text.size() >= depth + sizeof(Word);
                ++high;
            }
            if (high - low > 1) {
                // Only names that all go on past the head are known to share all of it.
                const auto next = all_longer ? depth + sizeof(Word) : depth;
                for (auto i = low; i < high; ++i) {
                    run_[i].head = head_at(run_[i].text, next, false);
                    run_[i].shared = next;
                }
                if (all_longer && levels > 1) {
                    rank_by_heads(low, high, next, levels - 1);
                } else {
                    merge_sort(low, high, false);
                }
            }
            // The first of a run of one head shares less than its head with the name before it,
            // and is never equal to it folded.
            run_[low].shared = 0;
            low = high;
        }
    }

    // A stable radix sort of run_[begin, end) by head, a byte at a time from the lowest, through
    // spare_; a byte that all the heads have alike takes no pass.
    void sort_by_head(std::size_t begin, std::size_t end) {
        constexpr std::size_t bytes = sizeof(Word);
        std::array<std::array<std::uint32_t, 256>, bytes> counts{};
        for (auto i = begin; i < end; ++i) {
            for (std::size_t b = 0; b < bytes; ++b) {
                ++counts[b][run_[i].head >> (8 * b) & 0xFF];
            }
        }
        const auto size = end - begin;
        for (std::size_t b = 0; b < bytes; ++b) {
            auto& count = counts[b];
            if (count[run_[begin].head >> (8 * b) & 0xFF] == size) {
                continue;
            }
            std::uint32_t start = 0;
            for (auto& c : count) {
                start += std::exchange(c, start);
            }
            for (auto i = begin; i < end; ++i) {
                spare_[begin + count[run_[i].head >> (8 * b) & 0xFF]++] = run_[i];
            }
            std::copy(spare_.begin() + static_cast<std::ptrdiff_t>(begin),
                      spare_.begin() + static_cast<std::ptrdiff_t>(end),
                      run_.begin() + static_cast<std::ptrdiff_t>(begin));
        }
    }

    // Sorts run_[begin, end) bottom up, runs of 1, 2, 4 and so on, between run_ and spare_.
    void merge_sort(std::size_t begin, std::size_t end, bool exact) {
        const auto size = end - begin;
        if (size < 2) {
            return;
        }
        auto* from = &run_;
        auto* to = &spare_;
        for (std::size_t width = 1; width < size; width *= 2) {
            for (auto low = begin; low < end; low += 2 * width) {
                const auto middle = std::min(low + width, end);
                if (middle == end) {
                    std::copy(from->begin() + static_cast<std::ptrdiff_t>(low),
                              from->begin() + static_cast<std::ptrdiff_t>(end),
                              to->begin() + static_cast<std::ptrdiff_t>(low));
                } else {
                    merge(*from, *to, low, middle, std::min(middle + width, end), exact);
                }
            }
            std::swap(from, to);
        }
        if (from != &run_) {
            std::copy(spare_.begin() + static_cast<std::ptrdiff_t>(begin),
                      spare_.begin() + static_cast<std::ptrdiff_t>(end),
                      run_.begin() + static_cast<std::ptrdiff_t>(begin));
        }
    }

    std::vector<Ranked> run_;
    std::vector<Ranked> spare_;
};

} // namespace

std::vector<std::uint32_t> rank_names(const std::vector<std::string_view>& names) {
    return NameRanker(names).ranks();
}

} // namespace burg
