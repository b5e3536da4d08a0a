// "取込ファイル情報": the three options of a stamp file, asked whenever a
// file is chosen: its title line, the separator of its fields and the one
// inside its times.
#pragma once

#include "foundation/forms/mDftForm.h"

class QComboBox;

namespace wd::attendance {

class TmdlTSGetInfo : public TmdlDefaultForm {
    Q_OBJECT
public:
    explicit TmdlTSGetInfo(QWidget* parent = nullptr);

    QComboBox* cboxTittle;  // あり, なし, １行目を無視する
    QComboBox* cboxField;   // カンマ, タブ, セミコロン
    QComboBox* cboxTime;    // コロン, ピリオド

    // Selects the first entry of each.
    void FormCreate() override;
    // Selects the given entries (an option not in a list leaves it).
    void procInfoSet(int title, int field, int time);
    void procInfoGet(int& title, int& field, int& time) const;
};

}  // namespace wd::attendance
