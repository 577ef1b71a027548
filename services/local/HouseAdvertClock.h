#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

class HouseAdvertService;

// Gives the house advert service the real time every frame; made by the
// service when it is initialised, on an object that survives scene changes.
class HouseAdvertClock final : public engine::Behaviour {
public:
    void SetService(std::weak_ptr<HouseAdvertService*> service) { service_ = std::move(service); }
    void OnFrame() override;

private:
    std::weak_ptr<HouseAdvertService*> service_;
};
