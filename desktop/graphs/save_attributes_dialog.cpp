/*
 * Builds a form for a saved graph's height and width in inches, its pixels per inch and one of
 * five colour choices, starting at 4 by 6 inches, 72 pixels per inch and 16 colours. Each colour
 * toggle refreshes a note from ColorsNote for the file format given at construction. Attributes
 * reads the current entries back, and accept closes the dialog only once every entry validates.
 */
#include "graphs/save_attributes_dialog.h"

#include "graphs/graph_texts.h"
#include "grid/data_edit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace torvex::graphs;

namespace {

// Arguments are the minimum, then the initial value.
TDataEdit* NumberEdit(QWidget* parent, const char* caption, double minimum, double initial, bool integer) {
    auto* edit = new TDataEdit(parent);
    edit->SetIntegerOnly(integer);
    edit->SetCaption(QString::fromUtf8(caption));
    edit->SetMinVal(minimum);
    edit->SetNumber(initial);
    return edit;
}

}  // namespace

TDlgSaveAttb::TDlgSaveAttb(TGraphFileFormat format, QWidget* parent) : QDialog(parent), format_(format) {
    setWindowTitle(QString::fromUtf8(kSaveAttributesTitle));
    deHeight = NumberEdit(this, kSaveHeight, 2.0, 4.0, false);
    deWidth = NumberEdit(this, kSaveWidth, 2.0, 6.0, false);
    dePixels = NumberEdit(this, kSavePixelsPerInch, 10, 72, true);
    // Upper limits keep the pixel counts within integer range; a picture too
    // large for the memory gets the memory message.
    deHeight->SetMaxVal(1000);
    deWidth->SetMaxVal(1000);
    dePixels->SetMaxVal(2400);

    auto* form = new QFormLayout;
    for (TDataEdit* edit : {deHeight, deWidth, dePixels}) {
        auto* label = new QLabel(this);
        edit->SetEditLabel(label);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }

    auto* group = new QGroupBox(QString::fromUtf8(kColorsGroup), this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < 5; ++i) {
        rbColors[i] = new QRadioButton(QString::fromUtf8(kColorChoices[i]), group);
        groupLayout->addWidget(rbColors[i]);
        connect(rbColors[i], &QRadioButton::toggled, this, &TDlgSaveAttb::RefreshNote);
    }
    // The note label must exist before the default button is checked below, because checking emits
    // toggled and RefreshNote writes to note_.
    note_ = new QLabel(group);
    note_->setWordWrap(true);
    groupLayout->addWidget(note_);
    // Buttons are indexed by TImageColors value: button i stands for enum value i here, in
    // Attributes and in SetColors.
    rbColors[static_cast<int>(TImageColors::Colors16)]->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8(kOK), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QString::fromUtf8(kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDlgSaveAttb::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDlgSaveAttb::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(300);
    RefreshNote();
}

TSaveAttributes TDlgSaveAttb::Attributes() const {
    TSaveAttributes a;
    // If an entry cannot be read, that field and any after it keep the TSaveAttributes defaults;
    // the colour is still read below.
    try {
        a.heightInches = deHeight->Number();
        a.widthInches = deWidth->Number();
        a.pixelsPerInch = static_cast<int>(std::lround(dePixels->Number()));
    } catch (...) {  // unreadable entries are refused by accept()
    }
    // The radio buttons share one group box and are exclusive; with none checked the colour keeps
    // its default.
    for (int i = 0; i < 5; ++i)
        if (rbColors[i]->isChecked()) a.colors = static_cast<TImageColors>(i);
    return a;
}

void TDlgSaveAttb::SetColors(TImageColors colors) { rbColors[static_cast<int>(colors)]->setChecked(true); }

QString TDlgSaveAttb::ColorsNoteText() const { return note_->text(); }

void TDlgSaveAttb::RefreshNote() {
    const QString text = ColorsNote(format_, Attributes().colors);
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

void TDlgSaveAttb::accept() {
    // Stops at the first invalid entry and leaves the dialog open.
    for (TDataEdit* edit : {deHeight, deWidth, dePixels})
        if (!edit->Validate()) return;
    QDialog::accept();
}
