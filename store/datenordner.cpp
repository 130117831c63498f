#include "store/datenordner.h"

QString AppPfad;
QString DatenPfad;
bool ErsterStart = false;
