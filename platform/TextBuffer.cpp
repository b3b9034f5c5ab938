// Text into a caller's fixed buffer, whole or not at all.
#include "platform/TextBuffer.h"

#include <cstring>

void CopyIfFits(char* buffer, size_t size, const std::string& text) {
    if (size == 0)
        return;
    buffer[0] = '\0';
    if (text.size() < size)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
}
