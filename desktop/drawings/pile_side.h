// TPileSide: the "Side View" child window - the wall and its soil profile
// drawn to scale, the depth under the mouse in the title, and printing on a
// landscape page through the same paint routine.
#pragma once

#include "drawings/profile_painter.h"

#include <QWidget>

class QLabel;
class QPrinter;
class QPushButton;

namespace torvex {

inline constexpr const char kSideViewCaption[] = "Side View";
inline constexpr const char kProfileJobTitle[] = "Soil-Pile Profile";

class TPileSideCanvas;

class TPileSide : public QWidget {
    Q_OBJECT

public:
    explicit TPileSide(QWidget* parent = nullptr);

    // Asks for a printer and prints the profile.
    void PrintClick();
    // Prints the profile on a landscape page of printer.
    void Print(QPrinter& printer);
    // Redraws from the project (nothing is cached between paints).
    void Refresh();

    QWidget* Canvas() const;
    QLabel* ProfileLabel() const { return label_; }
    QPushButton* PrintButton() const { return print_; }
    // The frame of the drawing on the canvas.
    drawings::TProfileTarget ScreenTarget() const;

private:
    QLabel* label_;
    QPushButton* print_;
    TPileSideCanvas* canvas_;
};

// Title text for a depth below the wall top.
QString DepthTitle(double depth);

}  // namespace torvex
