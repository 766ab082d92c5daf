# offscreen: the Space world's open bay (the left of the ship, behind the catalogue, which is hidden here) has neither gravity nor air: a person
# and a crate placed in it hang weightless; the person's unsuited head loses 15 oxygen a second, runs out
# after 6.7 s and then loses its health. A person beside it on the deck breathes and stands.
scene Space
frames 5
expect errors == 0
ui hide Catalogue/Panel
spawn Human -8.5 5
spawn Crate -6.5 6
spawn Human -2 1.7
frames 2
expect Human Rigidbody2D.gravityScale == 0
expect Crate Rigidbody2D.gravityScale == 0
expect Head LivingBehaviour.isDrowing == true
expect Head LivingBehaviour.oxygenLostSpeed == 15
expect Head#1 LivingBehaviour.isDrowing == false
step 3
expect Crate position.y near 6 0.5
expect Human position.y > 3
expect Head LivingBehaviour.oxygen near 55 3
screenshot zones_space_floating.png
step 4
expect Head LivingBehaviour.oxygen <= 0
step 11
expect Head LivingBehaviour.health <= 0
expect Head#1 LivingBehaviour.health == 100
expect Head#1 LivingBehaviour.oxygen == 100
expect errors == 0
screenshot zones_space_suffocated.png
