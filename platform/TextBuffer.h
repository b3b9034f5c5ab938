// Text handed to a caller's fixed buffer, as the hardware report's readers do on every
// system: the whole text or none of it, never a cut one.
#pragma once

#include <cstddef>
#include <string>

// Copies `text` with its terminator into `buffer` of `size` bytes when it fits; an empty
// text otherwise (nothing at all when `size` is 0).
void CopyIfFits(char* buffer, size_t size, const std::string& text);
