// Status bar panels as the windows' forms lay them out.

#include "lookstatusbar.h"

#include <QLabel>
#include <QStatusBar>

namespace Look {

QLabel* addStatusPanel(QStatusBar* bar, int index, int width) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::NoFrame);  // the status bar draws each panel's frame itself
    panel->setTextFormat(Qt::PlainText);
    panel->setObjectName(QStringLiteral("Panel%1").arg(index));
    if (width > 0) {
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    } else {
        bar->addWidget(panel, 1);
    }
    return panel;
}

}  // namespace Look
