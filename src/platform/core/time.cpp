/*
 * Holds the clock's shared values. Reset writes the same starting values as the definitions, so a
 * default changed in one place must be changed in the other.
 */
#include "platform/core/time.h"

namespace plinthar {

double Time::deltaTime_ = 0, Time::unscaledDelta_ = 0, Time::fixedDelta_ = 0.02, Time::timeScale_ = 1,
       Time::time_ = 0, Time::realTime_ = 0, Time::fixedTime_ = 0, Time::maxDelta_ = 1.0 / 3.0, Time::frameDelta_ = 0;
uint64_t Time::frameCount_ = 0;
bool Time::inFixed_ = false;

void Time::Reset()
{
    deltaTime_ = unscaledDelta_ = time_ = realTime_ = fixedTime_ = frameDelta_ = 0;
    fixedDelta_ = 0.02;
    timeScale_ = 1;
    maxDelta_ = 1.0 / 3.0;
    frameCount_ = 0;
    inFixed_ = false;
}

}  // namespace plinthar
