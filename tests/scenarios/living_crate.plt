# offscreen: two people stand on the ground; a heavy crate falls on one, who is hurt, bleeds, falls and dies
scene PeopleYard
spawn Human -1 1.58
spawn Human 1 1.58
step 2
expect Human position.y near 1.58 0.05
expect Human rotation.z near 0 5
expect Human#1 position.y near 1.58 0.05
screenshot living_crate_1_standing.png
spawn HeavyCrate 1.05 8
step 1.45
screenshot living_crate_2_hit.png
step 8
screenshot living_crate_3_dead.png
dump living_crate.json
# The bystander still stands, unhurt.
expect Human position.y near 1.58 0.05
expect Head LivingBehaviour.health == 100
# The other lies dead, tinted, with its neck torn and the rest listed as torn through its death.
expect Head#1 LivingBehaviour.health == 0
expect Human#1 LivingBehaviour.health == 0
expect Human#1 position.y < 1.0
expect Human#1 SpriteRenderer.color.0 < 0.8
expect Human#1 HumanBehaviour.tornedParts.12 != null
expect count Wound > 2
