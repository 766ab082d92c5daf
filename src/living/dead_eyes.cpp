/*
 * Swaps the picture on the object's own SpriteRenderer between a closed and an open one; without a
 * renderer or the wanted sprite, the current picture stays as it is.
 */
#include "living/dead_eyes.h"

#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

void DeadEyes::Describe(TypeBuilder<DeadEyes>& t)
{
    t.Field("openSprite", &DeadEyes::openSprite);
    t.Field("closedSprite", &DeadEyes::closedSprite);
    t.Operation("Close", &DeadEyes::Close);
    t.Operation("Open", &DeadEyes::Open);
}

void DeadEyes::Close()
{
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && closedSprite) sr->sprite = closedSprite;
}

void DeadEyes::Open()
{
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && openSprite) sr->sprite = openSprite;
}

}  // namespace plinthar
