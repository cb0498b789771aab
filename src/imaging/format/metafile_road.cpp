/*
 * Keeps the installed metafile operations in two process-wide atomic pointers, which Install
 * overwrites and Installed copies out, both null until the first Install.
 */
#include "imaging/format/metafile_road.h"

#include <atomic>

namespace nelto::imaging {

namespace {

std::atomic<decltype(MetafileRoad::render)> renderRoad{nullptr};
std::atomic<decltype(MetafileRoad::readInfo)> infoRoad{nullptr};

}  // namespace

void MetafileRoads::Install(const MetafileRoad& road) {
  renderRoad.store(road.render);
  infoRoad.store(road.readInfo);
}

MetafileRoad MetafileRoads::Installed() { return {renderRoad.load(), infoRoad.load()}; }

}  // namespace nelto::imaging
