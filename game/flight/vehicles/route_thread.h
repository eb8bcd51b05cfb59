// How the route thread builds the car's path: on a temporary game object
// with the owner's inputs. Tests install a builder that holds or fails.
#pragma once

#include <vector>

#include "core/seam.h"
#include "core/xstring.h"
#include "game/flight/game_logic.h"

class RouteBuilderPort {
public:
    virtual ~RouteBuilderPort() = default;
    virtual bool Build(GameLogic& temporary, GameLogic* owner, const RouteInputs& inputs, const XString& icao,
                       const XString& runway, bool waitNode, std::vector<TaxiNode>& path, double& length,
                       double& stopDistance) {
        return temporary.BuildVehiclePath(owner, false, icao, runway, waitNode, path, length, stopDistance, &inputs);
    }
};
