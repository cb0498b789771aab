#include "foundation/null_stream.h"

namespace nelto {

const std::shared_ptr<NullStream>& NullStream::Instance() {
  // Never destroyed: handles to it may outlive static destruction.
  static const auto* instance = new std::shared_ptr<NullStream>(std::make_shared<NullStream>());
  return *instance;
}

}  // namespace nelto
