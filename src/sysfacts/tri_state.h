#pragma once
// A yes/no answer from Windows that may be missing.

// Unknown means that Windows gave no answer, never that the feature is off.
enum class TriState { Off = 0, On = 1, Unknown = 2 };
