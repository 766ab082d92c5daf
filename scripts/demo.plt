# The demo that `make run` plays when there is no display: the ground world,
# items placed from the catalogue and dropped in a heap, then a screenshot and a
# world dump of where everything came to rest.
scene Ground
frames 2
catalogue drag Crate 0 1.5
catalogue drag Barrel 1.4 1.5
catalogue drag Tyre 3 2
catalogue mode 0
catalogue pick Watermelon
pointer down 4.5 2
frames 1
pointer up 4.5 2
frames 1
spawn Plank 1 4 20
spawn Ball 0.5 6
spawn TrafficCone 6 1
spawn Apple 2 7
step 4
screenshot demo_ground.png
dump demo_world.json
