#pragma once
// The about box: the program's name and version, its author with a mail link, the maker's site
// and where the latest version lies.

#include <QDialog>

#include "ui_about.h"

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::TForm2 ui_;
    bool fitted_ = false;
};
