#ifndef ZELTO_DIAGRID_H
#define ZELTO_DIAGRID_H
// placeholder: being written
#include <QFrame>
#include <QTableWidget>
class menuSkin;
#endif
