// The kernel's name cache filled ahead on several threads.
#include "platform/NameCacheWarmUp.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace tolmar {
namespace {

void LookUpEvery(const std::vector<std::string>& names, std::size_t first, std::size_t step) {
  for (std::size_t i = first; i < names.size(); i += step) {
    struct stat info;
    lstat(names[i].c_str(), &info);
  }
}

}  // namespace

void WarmNameCache(const std::vector<std::string>& names, int threads) {
  const std::size_t count =
      std::min<std::size_t>(threads < 1 ? 1 : static_cast<std::size_t>(threads), names.size());
  if (count == 0) return;
  std::vector<std::thread> helpers;
  {
    // The stop signals stay the program's own thread's to take: the helpers are made with
    // every signal blocked.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    for (std::size_t t = 1; t < count; ++t) {
      helpers.emplace_back(LookUpEvery, std::cref(names), t, count);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  LookUpEvery(names, 0, count);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace tolmar
