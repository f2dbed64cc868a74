// The explanatory line drawings of the input dialogs, and the widget that
// shows one scaled to its size (the drawings are resolution-independent:
// each paints in its own logical size and is scaled by the caller).
#pragma once

#include <QSize>
#include <QWidget>

class QPainter;

namespace torvex {

struct TPicture {
    QSize size;                  // logical size the drawing is made for
    void (*paint)(QPainter&);    // paints in [0, size]
};

// The wall with H, Wa and Wp, both water tables, the slope Beta and the
// uniform load.
TPicture WallConfigurationPicture();
// A lateral and a rotational spring on a wall node.
TPicture SpringPicture();
// A lateral load, a moment and an axial load on a wall node.
TPicture ConcentratedLoadPicture();
// A tieback with its depth, angle and unbonded length.
TPicture TiebackDialogPicture();
// Point, line and strip surcharges with their distance X and width W.
TPicture SurchargePicture();

// Paints the picture centred in rect, scaled to fit with its aspect kept.
void PaintPictureInto(QPainter& painter, const TPicture& picture, const QRectF& rect);

class TPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit TPictureBox(TPicture picture, QWidget* parent = nullptr);
    QSize sizeHint() const override { return picture_.size; }
    QSize minimumSizeHint() const override { return picture_.size * 0.75; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture picture_;
};

}  // namespace torvex
