#include "Zelto_diaGrid.h"
