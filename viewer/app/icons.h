#pragma once
// The images of the viewer's window: its icon and the stop button's sign.
#include <QPixmap>

namespace viewer {

QPixmap windowImage();     // 19 x 18, 9 colours
QPixmap stopImage();       // 17 x 17: red face, white cross, black outline and shadow
QPixmap stopGreyImage();   // the same sign in greys, for the disabled button

}  // namespace viewer
