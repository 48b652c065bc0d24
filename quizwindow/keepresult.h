#pragma once
// Keeping a finished run: «Печать…» (Ctrl+P) prints its page through the system's printers,
// «Сохранить как PDF…» (Ctrl+S) saves it where the user says. Nothing is written unless the
// user asks; a save that fails leaves no partial file and an old one as it was.

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>

#include "resultsheet.h"

class QAction;
class QMenu;
class QWidget;

class ResultKeeper : public QObject {
    Q_OBJECT
public:
    // The commands act in window; sheet gives the page of its finished run.
    ResultKeeper(QWidget* window, std::function<ResultSheet()> sheet);

    QAction* printAction() const { return print_; }
    QAction* saveAction() const { return save_; }
    // Both commands can be used only once a result stands.
    void setResultShown(bool shown);
    // Adds the two commands to a text box's context menu, after its own.
    void addTo(QMenu* menu) const;
    // The commands and their keys, as a screen reader says them.
    QString keysHint() const;

    // The folder a save proposes: the documents folder, else the home folder.
    static QString proposedFolder();
    // The file name a save proposes: the program, the test's title and the date, valid on
    // Linux and Windows alike.
    static QString proposedFileName(const QString& title, QDate date);
    // Writes the page to path; false and why, in Russian, when it could not be.
    static bool savePdf(const QString& path, const ResultSheet& sheet, QString* why);

public slots:
    void printResult();
    void saveResultAsPdf();

private:
    // Why CUPS will not take a job for the printer, or took none: asked before the job is sent,
    // and after. Nothing where CUPS is not the print system.
    QString cupsRefusal(const QString& printerName, bool jobSent);
    // While it lives, the commands' dialogs come and go; then the window asks for the keyboard.
    std::shared_ptr<void> keyboardBack() const;
    // Says why nothing was printed, and offers to save the page as a PDF instead.
    void refused(const QString& why);

    QWidget* window_;
    std::function<ResultSheet()> sheet_;
    QAction* print_;
    QAction* save_;
    bool cupsAsked_ = false;  // whether CUPS answered about the queue before the job was sent
};
