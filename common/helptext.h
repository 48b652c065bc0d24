#pragma once
// The help viewer's text: the help read as a document. A caret moves through it line by line,
// Tab and Shift+Tab go from link to link, Enter or a click follows one. Qt's own browser
// presents itself to screen readers as one static label, which they read whole, top to bottom;
// this is a text box they read from the caret, as they read any document. A link followed
// within the text can be gone back from (Alt+Left or Backspace) and forward again (Alt+Right),
// as in any help viewer; what the caret reaches is said.

#include <QTextEdit>

class HelpText : public QTextEdit {
    Q_OBJECT
public:
    explicit HelpText(QWidget* parent = nullptr);

    // Puts the caret at the named anchor and the anchor at the top of the view; false when the
    // text has no such anchor (the caret then goes to the top).
    bool goTo(const QString& anchor);
    // goTo from where the reader is, who can come back here; says the line reached.
    bool follow(const QString& anchor);
    // Where the reader was before following a link, and again after coming back.
    bool back();
    bool forward();
    // Forgets where the reader has been: the text is opened anew.
    void clearHistory();
    // The address of the link the caret is on, as written, or an empty string.
    QString linkAtCaret() const;

    // Nothing beyond the text is ever loaded: no pictures, style sheets or other files.
    QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }

signals:
    void anchorClicked(const QString& href);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Place {
        int anchor;
        int position;
    };
    Place here() const;
    void moveTo(Place place);
    bool retrace(QList<Place>& from, QList<Place>& to);
    // Tells a screen reader what the caret is on: the link it selects, else its line.
    void announceCaret();

    QString pressedLink_;
    QList<Place> backward_;
    QList<Place> forward_;
    QString topic_;  // the anchor held at the top of the view until the reader moves on
};
