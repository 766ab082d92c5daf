# Start-up smoke test: a scene, a spawned template, two seconds of game time and
# a world dump whose content is checked.
scene MainMenu
expect scene == MainMenu
spawn Marker 1.5 2 30
expect count Marker == 1
step 2
expect time near 2 0.001
dump smoke/world.json
expect file smoke/world.json Marker position.x near 1.5 0.0001
expect file smoke/world.json Marker rotation.z near 30 0.0001
# the child sits one unit up the parent's turned y axis
expect file smoke/world.json Marker/Child position.x near 1.0 0.0001
expect Marker/Child name == Child
expect errors == 0
