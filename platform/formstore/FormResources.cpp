#include "platform/formstore/FormResources.h"

#include <deque>

#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Built on first use; a deque keeps entries in place as more are added. One thread: no lock.
std::deque<TFormResource>& Resources() {
  static std::deque<TFormResource> resources;
  return resources;
}

TFormResource* Find(std::string_view className) {
  for (TFormResource& resource : Resources()) {
    if (SameText(resource.ClassName, className)) return &resource;
  }
  return nullptr;
}

}  // namespace

void RegisterFormResource(std::string className, std::string text, std::string sourceName) {
  TFormResource resource{std::move(className), std::move(text), std::move(sourceName)};
  if (TFormResource* present = Find(resource.ClassName)) {
    *present = std::move(resource);
  } else {
    Resources().push_back(std::move(resource));
  }
}

const TFormResource* FindFormResource(std::string_view className) { return Find(className); }

}  // namespace vessa
