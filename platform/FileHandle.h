// An open standard I/O file that is closed when its handle goes: every reader and
// writer of files in the program holds its file in one, so each way out of a function
// closes it. Move-only; any thread.
#pragma once

#include <cstdio>

class FileHandle {
  public:
    FileHandle() = default;
    // Takes over `file` (nullptr for none).
    explicit FileHandle(FILE* file) : file_(file) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : file_(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const { return file_ != nullptr; }
    FILE* get() const { return file_; }
    // Closes the file now; nothing when none is open.
    void Close();
    // Hands the file to a reader that closes it itself; the handle is empty afterwards.
    FILE* Release();

  private:
    FILE* file_ = nullptr;
};
