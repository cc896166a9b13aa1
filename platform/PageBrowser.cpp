#include "PageBrowser.h"

#include "OwnPages.h"

namespace platform {

QVariant PageBrowser::loadResource(int, const QUrl& name) {
    // An empty answer, rather than none, keeps the document from reading the file itself.
    return ownpages::Read(name, source());
}

} // namespace platform
