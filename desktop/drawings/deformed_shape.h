// The "Deformed Shape" dialog of the 3-D view: whether to show the deformed
// wall and the undeformed model beside it, and the deformation factor, which
// the up-down arrows step by its leading digit (1, 2 ... 9, 10, 20 ...).
#pragma once

#include <QAbstractSpinBox>
#include <QDialog>

class QCheckBox;

namespace torvex {

inline constexpr const char kDeformedShapeTitle[] = "Deformed Shape";
inline constexpr const char kShowDeformedShape[] = "Show Deformed Shape";
inline constexpr const char kShowUndeformedModel[] = "Show Undeformed Model";
inline constexpr const char kDeformedShapeFactor[] = "Deformed Shape Factor";

// An edit for a positive factor with up-down arrows that step its leading digit.
class TFactorSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TFactorSpinBox(QWidget* parent = nullptr);
    double Value() const { return value_; }
    void SetValue(double value);
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void valueChanged(double value);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    void TakeTypedValue();
    double value_ = 1;
};

class TDeformedShapeDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDeformedShapeDlg(QWidget* parent = nullptr);

    void SetState(bool showDeformed, bool showUndeformed, double factor);
    bool ShowDeformed() const;
    bool ShowUndeformed() const;
    double Factor() const;
    TFactorSpinBox* FactorEdit() const { return factor_; }
    QCheckBox* DeformedBox() const { return deformed_; }
    QCheckBox* UndeformedBox() const { return undeformed_; }

signals:
    // Any change: the view redraws with the new settings.
    void changed();

private:
    void UpdateEnabled();
    QCheckBox* deformed_;
    QCheckBox* undeformed_;
    TFactorSpinBox* factor_;
};

}  // namespace torvex
