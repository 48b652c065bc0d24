#include "helptext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "screenreader.h"

namespace {

// The links of the text in order, each as the range it covers.
struct Link {
    int start;
    int end;
};

QList<Link> linksOf(const QTextDocument* document) {
    QList<Link> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().isEmpty()) {
                continue;
            }
            const int end = fragment.position() + fragment.length();
            // One link set in several formats is several fragments.
            if (!links.isEmpty() && links.last().end == fragment.position()) {
                links.last().end = end;
            } else {
                links.append({fragment.position(), end});
            }
        }
    }
    return links;
}

}  // namespace

HelpText::HelpText(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    viewport()->setMouseTracking(true);
    const auto moveOn = [this] { topic_.clear(); };
    connect(this, &QTextEdit::cursorPositionChanged, this, moveOn);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, moveOn);
}

bool HelpText::goTo(const QString& anchor) {
    // Where Qt itself looks for it: a block's own format (an empty anchor before a heading),
    // else the text's.
    int position = -1;
    for (QTextBlock block = document()->begin(); block.isValid() && position < 0;
         block = block.next()) {
        if (block.charFormat().anchorNames().contains(anchor)) {
            position = block.position();
        }
        for (auto it = block.begin(); !it.atEnd() && position < 0; ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                position = it.fragment().position();
            }
        }
    }
    QTextCursor caret(document());
    caret.setPosition(std::max(position, 0));
    setTextCursor(caret);
    if (position >= 0) {
        scrollToAnchor(anchor);
        topic_ = anchor;
    }
    return position >= 0;
}

bool HelpText::follow(const QString& anchor) {
    const Place from = here();
    if (!goTo(anchor)) {
        return false;
    }
    backward_.append(from);
    forward_.clear();
    announceCaret();
    return true;
}

bool HelpText::back() {
    return retrace(backward_, forward_);
}

bool HelpText::forward() {
    return retrace(forward_, backward_);
}

// Goes to the last place of from, leaving here as the last of to.
bool HelpText::retrace(QList<Place>& from, QList<Place>& to) {
    if (from.isEmpty()) {
        return false;
    }
    to.append(here());
    moveTo(from.takeLast());
    return true;
}

void HelpText::clearHistory() {
    backward_.clear();
    forward_.clear();
}

HelpText::Place HelpText::here() const {
    return {textCursor().anchor(), textCursor().position()};
}

void HelpText::moveTo(Place place) {
    QTextCursor caret(document());
    const int end = std::max(document()->characterCount() - 1, 0);
    caret.setPosition(std::clamp(place.anchor, 0, end));
    caret.setPosition(std::clamp(place.position, 0, end), QTextCursor::KeepAnchor);
    ScreenReader::moveUnsaid(this, [this, &caret] { setTextCursor(caret); });
    ensureCursorVisible();
    announceCaret();
}

void HelpText::announceCaret() {
    const QTextCursor caret = textCursor();
    if (caret.hasSelection() && !linkAtCaret().isEmpty()) {
        // That it is a link, and the text it covers where the screen reader does not read it
        // as selected: Orca 43 with Qt 6.4 (Debian 12) does, Orca 48 with Qt 6.8 (Debian 13)
        // does not.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        ScreenReader::say(this, QStringLiteral("Ссылка: ") + caret.selectedText());
#else
        ScreenReader::say(this, QStringLiteral("Ссылка."));
#endif
    } else {
        QTextCursor line = caret;
        line.clearSelection();
        line.movePosition(QTextCursor::StartOfLine);
        line.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        ScreenReader::say(this, line.selectedText());
    }
}

QString HelpText::linkAtCaret() const {
    QTextCursor caret = textCursor();
    // The format after the caret, where a link starts; the one before, where it ends.
    const int at = caret.selectionStart();
    caret.setPosition(at);
    caret.setPosition(at + 1, QTextCursor::KeepAnchor);
    const QString after = caret.charFormat().anchorHref();
    return after.isEmpty() ? textCursor().charFormat().anchorHref() : after;
}

// Tab selects the next link after the caret, Shift+Tab the one before; past the last, the
// focus leaves the text as from any other control.
bool HelpText::focusNextPrevChild(bool next) {
    const QList<Link> links = linksOf(document());
    const QTextCursor caret = textCursor();
    const Link* target = nullptr;
    if (next) {
        const auto it = std::find_if(links.cbegin(), links.cend(), [&caret](const Link& link) {
            return link.start >= caret.selectionEnd() ||
                   (link.start >= caret.selectionStart() && !caret.hasSelection());
        });
        target = it == links.cend() ? nullptr : &*it;
    } else {
        const auto it = std::find_if(links.crbegin(), links.crend(), [&caret](const Link& link) {
            return link.end <= caret.selectionStart() && link.start < caret.selectionStart();
        });
        target = it == links.crend() ? nullptr : &*it;
    }
    if (!target) {
        return QTextEdit::focusNextPrevChild(next);
    }
    QTextCursor selection(document());
    selection.setPosition(target->start);
    selection.setPosition(target->end, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // Said once, not kept: nothing of it is heard again once the caret moves on.
    announceCaret();
    return true;
}

void HelpText::keyPressEvent(QKeyEvent* event) {
    const bool plainBackspace =
        event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier;
    if (event->matches(QKeySequence::Back) || plainBackspace) {
        back();
        return;
    }
    if (event->matches(QKeySequence::Forward)) {
        forward();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        textCursor().hasSelection()) {
        const QString link = linkAtCaret();
        if (!link.isEmpty()) {
            emit anchorClicked(link);
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void HelpText::mousePressEvent(QMouseEvent* event) {
    pressedLink_ = anchorAt(event->position().toPoint());
    QTextEdit::mousePressEvent(event);
}

void HelpText::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                          : Qt::PointingHandCursor);
    QTextEdit::mouseMoveEvent(event);
}

void HelpText::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QString link = anchorAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !link.isEmpty() && link == pressedLink_ &&
        !textCursor().hasSelection()) {
        emit anchorClicked(link);
    }
    pressedLink_.clear();
}

// The viewer is fitted to its screen as it first opens, after the topic was found, and the text
// wraps anew: the topic stays at the top until the reader moves the caret or scrolls.
void HelpText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    if (!topic_.isEmpty()) {
        scrollToAnchor(topic_);
    }
}
