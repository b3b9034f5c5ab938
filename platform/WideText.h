// UTF-8 text to and from the UTF-16 of the Windows system calls (Windows only). Text that
// is not valid in its encoding gives an empty result.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
