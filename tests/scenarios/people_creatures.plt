# offscreen: the training dummy takes the hits of falling bricks and a thrown crate and stays in one
# piece; a wyvern flies across level at its own speed; the hidden pig peeks out of its bush and a tap
# on the bush knocks it loose.
scene Ground
frames 5
expect errors == 0
ui hide Catalogue/Panel
spawn Dummy -2 1.55
spawn Wyvern -6 6
spawn HiddenPig 3 0.4
step 1
expect Dummy Dummy.colliders.5.path == "LegFront"
spawn Brick -2 4
spawn Brick -1.9 5
spawn Crate -3.5 3
step 0.3
screenshot people_creatures/01_hits.png
step 2
expect count LegFront == 1
expect count ArmFront == 1
expect Wyvern position.y near 6 0.2
expect Wyvern rotation.z near 0 5
expect Wyvern Rigidbody2D.velocity.x near 2.5 0.1
step 3
expect HiddenPig/Pig position.y > 0.45
screenshot people_creatures/02_peek.png
invoke HiddenPig StrangePig Push
step 1.5
expect missing HiddenPig
expect count Pig == 1
screenshot people_creatures/03_pig_loose.png
dump people_creatures/world.json
expect errors == 0
