#include "generate.hpp"

#include "dice.hpp"
#include "generation_error.hpp"
#include "generation_file.hpp"
#include "int16.hpp"
#include "name_table.hpp"
#include "random_source.hpp"
#include "run_arena.hpp"

#include <array>
#include <new>

namespace burg {

namespace {

// Cost, Quality and Selection, drawn in that order: a braced list is evaluated left to right.
std::array<Grade, 3> roll_grades() {
    return {f_get_value(), f_get_value(), f_get_value()};
}

} // namespace

void f_build_entries(const GenerationRequest& request, EntryList& entries) {
    const auto& type = request.type;
    std::int16_t guaranteed_count = 0;
    {
        struct GuaranteedRecord {
            NameId name;
            std::int16_t count;
        };
        // The names go straight into the list: its entries are made of these.
        MappedArray<GuaranteedRecord> guaranteed;
        for_each_kept_line(
            request.path, type, [](std::int16_t count) { return count > 0; },
            [&](const LineFields& fields, std::int16_t selected) {
                guaranteed.push_back({entries.add_name(fields.name), selected});
            });
        for (const auto& record : guaranteed) {
            for (std::int16_t repetition = 1; repetition <= record.count;
                 repetition = checked_i16(repetition + 1L)) {
                guaranteed_count = checked_i16(guaranteed_count + 1L);
                entries.insert(record.name, roll_grades());
            }
        }
    }

    const auto draws = checked_i16(long{request.target} - guaranteed_count);
    // Only draws read the eligible names; without any, the pass just checks the whole file.
    NameTable eligible_names;
    MappedArray<NameId> eligible;
    for_each_kept_line(
        request.path, type, [](std::int16_t count) { return count != -1; },
        [&](const LineFields& fields, std::int16_t) {
            if (draws > 0) {
                eligible.push_back(eligible_names.add(fields.name));
            }
        });
    for (std::int16_t draw = 1; draw <= draws; draw = checked_i16(draw + 1L)) {
        // The value is drawn before anything checks that there is a record to draw: a run that
        // fails here has still taken it, and the draws of every run come in this order.
        const auto number = draw_below(static_cast<std::int32_t>(eligible.size())) + 1;
        if (eligible.empty()) {
            throw GenerationError(ErrorKind::index_out_of_range);
        }
        const auto drawn_name = eligible[static_cast<std::size_t>(number - 1)];
        entries.insert(entries.add_name(eligible_names[drawn_name]), roll_grades());
    }
}

Report generate_report(std::string_view type_label, const std::string& path, bool numbered,
                       EntryList& entries) {
    const auto& type = f_get_settlement_type(type_label);
    const auto target = f_draw_target(type);
    entries.clear();
    try {
        f_build_entries({type, path, target}, entries);
        return f_render_report(entries, target, numbered);
    } catch (const std::bad_alloc&) {
        release_failed_run(entries);
        throw GenerationError(ErrorKind::out_of_memory);
    }
}

void release_failed_run(EntryList& entries) {
    entries.clear();
}

} // namespace burg
