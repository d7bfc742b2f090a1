#pragma once
// Whether Windows is set to use a page file.
#include "reg/registry.h"

inline constexpr const char* MEMORY_MANAGEMENT_KEY = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// The rule on PagingFiles (a multi-string, which reads as Bin): on when it names anything. A value
// that is missing or of another kind counts as on, since Windows then manages the file itself.
bool page_file_configured(const RegValue& paging_files);

bool read_page_file_on();
