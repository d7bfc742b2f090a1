#pragma once
// Which language the window starts in: the one the user picked, else the first of Windows'
// preferred UI languages that the program has, else English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "i18n/language.h"

// The program's language for a Windows tag ("de-AT" -> de, "zh-CN" -> zh-Hans); null when it has
// none (traditional Chinese, European Portuguese, any other language).
const LanguageFile* language_for_windows_tag(std::string_view tag);

const LanguageFile& first_language_we_have(const std::vector<std::string>& preferred);

// `remembered`: the registry's value; one the program does not have counts as none.
const LanguageFile& starting_language(const std::optional<std::string>& remembered,
                                      const std::vector<std::string>& preferred);

// HKCU\Software\ZintraBoost "Language": the tag the user picked, if any.
std::optional<std::string> remembered_language();
Status remember_language(const LanguageFile& language);
