/*
 * Defines the two icon paths, in Qt's ":/" resource form.
 */
#include "resources/resource_paths.h"

namespace tobira::resources {

const char* const kAppIconPath = ":/icons/128.ico";
const char* const kDocumentIconPath = ":/icons/129.ico";

}  // namespace tobira::resources
