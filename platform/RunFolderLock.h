// One running demo per run folder: the demo holds an advisory lock on "Vemtra.lock"
// in its run folder for as long as it runs. The system drops the lock when the process
// ends in any way, so a killed demo never keeps the next one from starting. The file
// itself stays (removing it would let two demos lock two different files).
// Main thread only.
#pragma once

extern const char* const kRunFolderLockName;

class RunFolderLock {
  public:
    RunFolderLock() = default;
    ~RunFolderLock(); // releases the lock
    RunFolderLock(const RunFolderLock&) = delete;
    RunFolderLock& operator=(const RunFolderLock&) = delete;

    enum class Result { Locked, InUse, Failed };
    // Takes the lock of the working directory's run folder without waiting. InUse when
    // another process holds it; Failed when the lock file cannot be opened as a plain
    // file of the folder (a link or another kind of file in its place, a read-only
    // folder): the run then goes on unguarded, as it would without the lock.
    Result Acquire();

  private:
#ifdef _WIN32
    void* handle_ = nullptr; // INVALID_HANDLE_VALUE is never kept
#else
    int fd_ = -1;
#endif
};
