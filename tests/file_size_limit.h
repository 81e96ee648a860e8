// A full disk without root or mounts: a small limit on the size of any file
// this process writes (RLIMIT_FSIZE), with SIGXFSZ ignored, so that a write
// past it fails with EFBIG ("File too large") instead of ending the process.
// Only the soft limit is lowered, so it can be raised back: the limit lasts
// as long as the object.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    handlerBefore_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handlerBefore_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit before_{};
  void (*handlerBefore_)(int) = SIG_DFL;
};
