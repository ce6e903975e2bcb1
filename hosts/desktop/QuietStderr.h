#pragma once
// Standard error sent to /dev/null while the object lives. SDL's probes of drivers and
// devices that are not there print the libraries' own lines (ALSA's, Wayland's); the
// program says what it found in one line of its own instead.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
