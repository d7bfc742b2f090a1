/*
 * Measures by running the cleaner's own folder walk in counting mode, so the sizes follow the same
 * name and age rules as deletion.
 */
#include "clean/measure.h"

#include "clean/walk.h"

WalkRules walk_rules(const CleanCategory& category) {
    if (category.kind == CleanKind::DeliveryCache)
        return WalkRules{0, std::nullopt, true};  // the whole cache counts
    return WalkRules{category.min_age_days, category.name_patterns, category.recursive};
}

Measurement measure_category(const CleanCategory& category) {
    switch (category.kind) {
    case CleanKind::ComponentCleanup:
        // An absent size, unlike 0, says that the amount is unknown.
        return Measurement{std::nullopt, 0};
    case CleanKind::DeliveryCache:
    case CleanKind::Folders:
        break;
    }
    WalkResult sum;
    // Totals add up across folders; one that cannot be opened contributes nothing.
    for (const std::string& folder : category.folders)
        sum += walk_folder(folder, walk_rules(category), WalkMode::Measure);
    return Measurement{sum.bytes, sum.files};
}

std::vector<Measurement> measure_all(const std::vector<CleanCategory>& categories) {
    std::vector<Measurement> out;
    out.reserve(categories.size());
    for (const CleanCategory& category : categories)
        out.push_back(measure_category(category));
    return out;
}
