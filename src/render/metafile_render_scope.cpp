/*
 * Finds the warning sink by climbing the parent links, so a sink set on a nested scope goes
 * unused.
 */
#include "render/metafile_render_scope.h"

namespace nelto::render {

WarningSink& MetafileRenderScope::GetWarningSink() const {
  const MetafileRenderScope* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->sink_ != nullptr ? *root->sink_ : NullWarningSink::Instance();
}

}  // namespace nelto::render
