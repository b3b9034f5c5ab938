// An X server of a test's or tool's own, on a display number the server picks itself
// (-displayfd), so parallel test programs never collide; stopped on destruction.
// Subclasses give the program and its arguments (XvfbServer here, Xorg with the dummy
// driver in the end-to-end harness). Used from one thread.
#pragma once

#include <string>
#include <vector>

class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    virtual ~XServer();
    // Whether it started and takes connections.
    bool running() const { return pid_ > 0 && !display_.empty(); }
    // The display name, e.g. ":3"; "" when it did not start.
    const std::string& display() const { return display_; }
    // The screen's size as RandR reports it, e.g. "1280x1024"; "" when it cannot tell.
    std::string ScreenSize() const;

  protected:
    // Starts the server program with these arguments (the program first) and waits, at
    // most 30 seconds, until it takes clients. Give it -noreset: without it the server
    // resets when the readiness probe, its last client, disconnects.
    void Start(std::vector<std::string> arguments);
    // Ends the server (also done on destruction).
    void Stop();

  private:
    int pid_ = -1;
    std::string display_;
};
