# offscreen: farm animals on the ground world. Between two crates an egg hatches a chick and a hen lays;
# then a wolf bounds after a pig, bites it, and the pig runs away.
scene Ground
frames 5
ui click HUD/CatalogueButton
frames 2
pointer move 3 0.8
frames 1
wheel 5
frames 2
pointer screen move 1000 380
pointer screen down 1000 380
frames 2
pointer screen move 1000 200
frames 2
pointer screen up 1000 200
frames 2
spawn Crate -0.5 0.5
spawn Crate 7 0.5
spawn Egg 2 0.1
spawn Hen 3 0.3
spawn Rooster 4.5 0.35
step 1
screenshot animals_farm_chickens.png
expect count Egg >= 1
timescale 3
step 20
timescale 1
expect count SmallChicken >= 1
screenshot animals_farm_hatched.png
timescale 3
step 9
timescale 1
expect Hen ChickenBehaviour.eggsLaid >= 1
dump animals_farm_hatch.json
destroy Hen
destroy Rooster
destroy SmallChicken
destroy Egg
destroy Crate
frames 2
destroy Crate
frames 2

spawn Pig 1 0.4
spawn Wolf 5 0.5
step 0.6
screenshot animals_farm_wolf_and_pig.png
step 1.6
expect Wolf WolfBehaviour.bites >= 1
expect Pig LivingBehaviour.health < 100
expect count Wound >= 1
screenshot animals_farm_bitten.png
dump animals_farm_wolf.json
expect errors == 0
