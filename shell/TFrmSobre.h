#pragma once

#include "framework/windows/TForm.h"

class QLabel;

// The About box: the module, its version and the date of the program file.
class TFrmSobre : public TForm
{
    Q_OBJECT

public:
    explicit TFrmSobre(QWidget *parent = nullptr);

    QLabel *data = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrmSobre *FrmSobre;
