// CiStencilSplitter: a split of the screen by the stencil buffer. It belongs to the demo's object set, but
// start-up never creates one; shut-down deletes it only if its slot is set. Main thread only.
#pragma once

class Log;

class CiStencilSplitter {
  public:
    CiStencilSplitter() = default;
    // Logs the deletion.
    ~CiStencilSplitter();
    CiStencilSplitter(const CiStencilSplitter&) = delete;
    CiStencilSplitter& operator=(const CiStencilSplitter&) = delete;

    Log* log = nullptr;
};
