// FileHandle: fclose on every way out.
#include "platform/FileHandle.h"

#include <utility>

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, moving a handle onto itself would close its file.
    if (this != &other) {
        Close();
        file_ = other.Release();
    }
    return *this;
}

void FileHandle::Close() {
    if (file_)
        std::fclose(file_);
    // Cleared so that the destructor cannot close the file again.
    file_ = nullptr;
}

FILE* FileHandle::Release() {
    return std::exchange(file_, nullptr);
}
