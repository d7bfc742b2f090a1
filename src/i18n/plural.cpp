#include "i18n/plural.h"

namespace {

// For whole numbers v = 0 and e = 0, so CLDR's operands reduce to i = n.
bool is_million_multiple(std::uint64_t n) {
    return n != 0 && n % 1000000 == 0;
}

PluralForm slavic_tail(std::uint64_t n, PluralForm otherwise) {
    const std::uint64_t last = n % 10, last_two = n % 100;
    if (last >= 2 && last <= 4 && !(last_two >= 12 && last_two <= 14))
        return PluralForm::Few;
    return otherwise;
}

}  // namespace

PluralForm plural_form(PluralRule rule, std::uint64_t n) {
    switch (rule) {
    case PluralRule::OneOther:
        return n == 1 ? PluralForm::One : PluralForm::Other;
    case PluralRule::OneManyOther:
        if (n == 1)
            return PluralForm::One;
        return is_million_multiple(n) ? PluralForm::Many : PluralForm::Other;
    case PluralRule::ZeroOneManyOther:
        if (n <= 1)
            return PluralForm::One;
        return is_million_multiple(n) ? PluralForm::Many : PluralForm::Other;
    case PluralRule::EastSlavic:
        if (n % 10 == 1 && n % 100 != 11)
            return PluralForm::One;
        return slavic_tail(n, PluralForm::Many);
    case PluralRule::Polish:
        if (n == 1)
            return PluralForm::One;
        return slavic_tail(n, PluralForm::Many);
    case PluralRule::OtherOnly:
        return PluralForm::Other;
    }
    return PluralForm::Other;
}

std::vector<PluralForm> plural_forms(PluralRule rule) {
    using F = PluralForm;
    switch (rule) {
    case PluralRule::OneOther: return {F::One, F::Other};
    case PluralRule::OneManyOther:
    case PluralRule::ZeroOneManyOther: return {F::One, F::Many, F::Other};
    // "other" is CLDR's form for fractions; a count never takes it, but the rule has it.
    case PluralRule::EastSlavic:
    case PluralRule::Polish: return {F::One, F::Few, F::Many, F::Other};
    case PluralRule::OtherOnly: return {F::Other};
    }
    return {F::Other};
}

const char* plural_suffix(PluralForm form) {
    switch (form) {
    case PluralForm::One: return "one";
    case PluralForm::Few: return "few";
    case PluralForm::Many: return "many";
    case PluralForm::Other: return "other";
    }
    return "other";
}
