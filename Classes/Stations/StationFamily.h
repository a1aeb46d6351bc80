// The family table of the station template: one StationDescription per station, so that the
// common behaviour of StationScreen is the same code for all eight and only these rows differ.
// Each station's class builds on its row; what a row cannot say (the nail station's extra
// buttons, the eye station's curler, hall furnishing's way out) its class overrides.
#pragma once

#include "Stations/StationScreen.h"

StationDescription nailStationFamily();
StationDescription waxStationFamily();
StationDescription eyelashStationFamily();
StationDescription spaStationFamily();
StationDescription lipstickStationFamily();
StationDescription hairColorStationFamily();
StationDescription dressStationFamily();
// The picture of the hall being furnished: "hall%d.png" with g_currentHall, read when called.
StationDescription hallUpdateStationFamily();

// Every row, in the order above.
std::vector<StationDescription> allStationFamilies();
