#pragma once

#include <QTextBrowser>

namespace platform {

// The page window's view: pages, pictures and style sheets come only from the program's own
// pages (OwnPages.h); what any other address names is shown as missing, never read.
class PageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace platform
