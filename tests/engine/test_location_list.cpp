#include "location_list.hpp"

#include "name_order.hpp"
#include "record_builders.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace burg {
namespace {

using test_support::contents;
using test_support::insert_text;

TEST(Collation, OrdersByFoldedNameThenBytesThenGrades) {
    // Each entry sorts strictly before the next.
    const std::vector<std::string> ordered{
        "[Tower]\t-\t-\t-", // punctuation between the upper and lower case letters
        // A byte between the cases stays where it is: '[' is not folded like a letter to '{'.
        "aaaaaaaaaaaaaaaaaaaaaaaa[xxxxxxxb\t-\t-\t-",
        "aaaaaaaaaaaaaaaaaaaaaaaa{xxxxxxxa\t-\t-\t-",
        "armory\t---\t---\t---",
        "Bakery\tAverage\tAverage\tAverage",
        "Inn\t+++\t+++\t+++",
        "Inn\x01\t---\t---\t---", // the name ends at its tab, whatever byte follows
        "INN OF THE ROSE\t---\t---\t---",
        "Inn of the Rose\t+\t---\t---",
        "Inn of the Rose\t---\t---\t---",
        "inn of the rose\t---\t---\t---",
        "Mill\t+\t+\t+",
        "Mill\t+\t+\t++",
        "Mill\t+\t++\t+",
        "Mill\t++\t+\t+",
        "Mill\t-\t+\t+",
        "Mill\t---\t+\t+",
        "Mill\tAverage\t+\t+",
        "Zoo\t-\t-\t-",
        "\303\211cole\t-\t-\t-",
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_FALSE(entry_less(ordered[i], ordered[i])) << ordered[i];
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            EXPECT_TRUE(entry_less(ordered[i], ordered[j])) << ordered[i] << " < " << ordered[j];
            EXPECT_FALSE(entry_less(ordered[j], ordered[i])) << ordered[j] << " < " << ordered[i];
        }
    }

    EntryList list;
    for (auto i = ordered.rbegin(); i != ordered.rend(); ++i) {
        insert_text(list, *i);
    }
    insert_text(list, ordered[6]);
    auto expected = ordered;
    expected.insert(expected.begin() + 6, ordered[6]);
    EXPECT_EQ(contents(list), expected) << "equal entries all stay";
    list.clear();
    EXPECT_EQ(list.size(), 0u);
}

// The list puts its entries in order on the first read after an insert: whatever the reads and
// inserts, a reader sees the whole list in order. The entries go in last first, so that none
// is in order by accident.
TEST(Collation, ReadsInOrderBeforeAndAfterAnInsert) {
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        expected.push_back("Stall " + std::to_string(i) + "\t-\t-\t-");
    }
    std::sort(expected.begin(), expected.end(), entry_less);
    EntryList list;
    for (auto i = expected.rbegin(); i != expected.rend(); ++i) {
        insert_text(list, *i);
    }
    EXPECT_EQ(list.at(0), expected.front());
    EXPECT_EQ(contents(list), expected);

    insert_text(list, "Alley\t-\t-\t-");
    expected.insert(expected.begin(), "Alley\t-\t-\t-");
    EXPECT_EQ(list.at(0), expected.front()) << "an entry inserted after a read";
    EXPECT_EQ(contents(list), expected);
}

// Name sets whose order takes telling apart over long stretches: shared prefixes equal only
// folded, names that are prefixes of others, names equal folded that differ in case alone,
// bytes on either side of the letters and with the high bit set. Each goes in shuffled, twice
// per name with different grades, and comes out as entry_less orders the texts.
TEST(Collation, NamesThatDifferLateOrOnlyInCase) {
    std::mt19937 engine(42);
    const auto mixed_case = [&engine](std::size_t length) {
        std::string text(length, 'a');
        for (auto& c : text) {
            c = (engine() & 1) != 0 ? 'A' : 'a';
        }
        return text;
    };
    std::vector<std::vector<std::string>> cases;
    {
        std::vector<std::string> late;
        const auto prefix = mixed_case(200);
        for (const std::size_t at : {0, 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 150, 199}) {
            for (const char c : {'b', 'B', 'a', '0', '\xFF'}) {
                auto name = prefix;
                name[at] = c;
                late.push_back(name);
                late.push_back(mixed_case(at) + c + mixed_case(at % 13));
            }
        }
        cases.push_back(late);
    }
    {
        std::vector<std::string> prefixes;
        for (std::size_t length = 0; length <= 40; ++length) {
            prefixes.push_back(mixed_case(length));
            prefixes.push_back(std::string(length, 'a') + std::string("\0", 1));
        }
        cases.push_back(prefixes);
    }
    {
        // All equal folded: only the exact bytes order them.
        std::vector<std::string> cased;
        for (int i = 0; i < 300; ++i) {
            cased.push_back(mixed_case(37));
        }
        for (int i = 0; i < 20; ++i) {
            cased.push_back(std::string(30, 'a') + mixed_case(7));
        }
        cases.push_back(cased);
    }
    {
        std::vector<std::string> bytes;
        for (const char c :
             {'\0', '\x01', '\n', ' ', '0', '@',    'A',    'M',    'Z',    '[',    '_',
              '`',  'a',    'm',  'z', '{', '\x7F', '\x80', '\xC1', '\xDA', '\xE1', '\xFF'}) {
            for (const std::size_t at : {0, 5, 8, 12}) {
                bytes.push_back(std::string(at, 'q') + c + "tail");
                bytes.push_back(std::string(at, 'Q') + c);
            }
        }
        cases.push_back(bytes);
    }
    {
        std::vector<std::string> many;
        for (int i = 0; i < 1001; ++i) {
            many.push_back(mixed_case(engine() % 90) + std::string(1, "aAbB0 "[engine() % 6]) +
                           std::to_string(i % 37));
        }
        cases.push_back(many);
    }
    for (auto& names : cases) {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        std::vector<std::string> entries;
        for (const auto& name : names) {
            entries.push_back(name + "\t+\t-\tAverage");
            entries.push_back(name + "\t---\t+++\t+");
        }
        std::shuffle(entries.begin(), entries.end(), engine);
        EntryList list;
        for (const auto& entry : entries) {
            insert_text(list, entry);
        }
        std::sort(entries.begin(), entries.end(), entry_less);
        EXPECT_EQ(contents(list), entries) << names.size() << " names, the first " << names[0];
    }
}

} // namespace
} // namespace burg
