#pragma once
// A fresh temporary folder, removed with everything in it when the object goes.
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Ends with '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_support
