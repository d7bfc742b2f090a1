#pragma once
// Windows' preferred UI languages of the signed-in user, most preferred first.
#include <string>
#include <vector>

// BCP 47 tags as Windows gives them ("de-DE", "zh-Hans-CN", "zh-CN"); empty when it cannot say.
std::vector<std::string> preferred_ui_languages();
