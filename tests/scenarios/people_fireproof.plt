# offscreen: two people side by side, the one on the right dressed in a fireproof suit; a crate set
# alight comes to rest on their shoulders. The fire kills the neighbour; the suited person lives.
scene Ground
frames 5
expect errors == 0
ui hide Catalogue/Panel
spawn Human -0.5 1.6
spawn Human 0.5 1.6
step 1
spawn FireproofSuit 0.5 3.4
step 1.5
expect count FireproofSuit == 0
expect Head#1 ClothesController.wearedCloth.path == "Head/FireproofCloth"
spawn Crate 0 2.6
step 0.5
invoke Crate FireDamage Damage
step 5
screenshot people_fireproof/01_burning.png
step 25
expect Head LivingBehaviour.health <= 0
expect Head#1 LivingBehaviour.health near 100 1
expect MiddleBody#1 LivingBehaviour.health near 100 1
expect errors == 0
screenshot people_fireproof/02_after.png
