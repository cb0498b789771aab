/*
 * Keeps the process-wide player behind a mutex. Install swaps the pointer and Installed hands out
 * a shared one, so a caller can keep using its player after a replacement.
 */
#include "render/metafile_player.h"

#include <mutex>

namespace nelto::render {

namespace {

struct Registry {
  std::mutex mutex;
  std::shared_ptr<MetafilePlayer> player;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void MetafilePlayback::Install(std::shared_ptr<MetafilePlayer> player) {
  Registry& r = GetRegistry();
  const std::lock_guard lock(r.mutex);
  r.player = std::move(player);
}

std::shared_ptr<MetafilePlayer> MetafilePlayback::Installed() {
  Registry& r = GetRegistry();
  const std::lock_guard lock(r.mutex);
  return r.player;
}

}  // namespace nelto::render
