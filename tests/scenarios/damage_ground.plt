# offscreen: fire and a bomb in the Ground world. A wooden crate set alight sets its neighbour
# alight and is put out by an extinguisher's foam; then a power charge under a stack of crates
# throws them and a person standing by, breaks a glass into shards and wounds the person.
# Screenshots of each moment and dumps with the fire damage, the debris and the health.
scene Ground
frames 3
spawn Crate -1 0.5
spawn Crate 0 0.5
spawn Extinguisher -3.6 0.4
step 1
expect errors == 0
invoke Crate FireDamage Damage
step 3.5
expect count Flame == 2
expect Crate FireDamage.fireSpawned == true
expect Crate FireDamage.health < 100
screenshot damage_ground/01_fire_spreads.png

# The foam on the first crate for two seconds puts its fire out; the neighbour burns on.
invoke Extinguisher Activate CallActivate
step 0.5
screenshot damage_ground/02_spraying.png
step 2
expect Crate FireDamage.fireSpawned == false
expect count Flame == 1
dump damage_ground/fire.json
expect file damage_ground/fire.json Crate FireDamage.health < 100
invoke Extinguisher Activate CallActivate
step 0.5
screenshot damage_ground/03_put_out.png

# A power charge under two crates, a glass beside it and a person two steps away.
spawn PowerCharge 5 0.12
spawn Crate 5 0.75
spawn Crate 5 1.8
spawn Glass 6.3 0.18
spawn Human 2.6 1.2
step 1.5
expect count GlassShard == 0
expect Human LivingBehaviour.health near 100 0.01
screenshot damage_ground/04_before_the_blast.png
invoke PowerCharge BombBehaviour Explosive
step 0.08
screenshot damage_ground/05_blast.png
step 0.3
screenshot damage_ground/06_thrown.png
step 1.2
expect count PowerCharge == 0
expect count Glass == 0
expect count GlassShard >= 1
expect Human LivingBehaviour.health < 100
screenshot damage_ground/07_after_the_blast.png
dump damage_ground/blast.json
expect file damage_ground/blast.json Human LivingBehaviour.health < 100
expect errors == 0
