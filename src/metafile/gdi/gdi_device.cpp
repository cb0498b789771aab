/*
 * Disposes the device's playback context once; a repeated call returns early.
 */
#include "metafile/gdi/gdi_device.h"

namespace nelto::metafile {

void GdiDevice::Dispose() {
  if (context_ == nullptr) return;
  context_->Dispose();
  context_.reset();
}

}  // namespace nelto::metafile
