# offscreen: the sea's water: a crate and a ball dropped into the sea splash, come up and float at the
# surface; a person dropped in floats just under it in the drowning pose: its head's oxygen runs out a
# third of a minute after it went under, then its health; a person removed while drowning and a crate
# deleted in the water leave nothing behind.
scene Sea
frames 5
expect errors == 0
expect Water WaterBehaviour.waterLevel == 6
spawn Crate -3 7
spawn Ball 3 7
spawn Human 0 7.5
step 0.6
expect count Splash > 0
expect Crate PhysicalObject.sumberged == true
expect Human PoseState.currentAnimation == Drown
screenshot zones_sea_splash.png

# Both come up to the surface (6) and stay there, the crate upright; the head went under at about 0.85 s.
step 5.4
expect Crate position.y near 5.9 0.2
expect Crate rotation.z near 0 2
expect Ball position.y near 5.9 0.3
expect Head LivingBehaviour.isDrowing == true
expect Head LivingBehaviour.oxygenLostSpeed == 3
expect Head LivingBehaviour.oxygen near 84.5 2
screenshot zones_sea_floating.png
step 2
expect Crate position.y near 5.9 0.2
expect Ball position.y near 5.9 0.3

# 100 oxygen at 3 a second, then 10 health a second.
step 22
expect Head LivingBehaviour.oxygen near 12.5 2
expect Head LivingBehaviour.health == 100
step 5
expect Head LivingBehaviour.oxygen <= 0
expect Head LivingBehaviour.health near 92 3
step 10
expect Head LivingBehaviour.health <= 0
screenshot zones_sea_drowned.png

# A second person removed in the middle of drowning, a crate deleted while it floats.
spawn Human 6 7.5
spawn Crate -6 7
step 3
expect Head#1 LivingBehaviour.isDrowing == true
destroy Human#1
destroy Head#1
destroy Crate#1
step 2
expect missing Human#1
expect missing Crate#1
expect count Crate == 1
expect errors == 0
