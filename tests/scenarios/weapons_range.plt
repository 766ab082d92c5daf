# offscreen: a pistol and a rifle fire at a person and a plank; a knife falls point first into the plank and sticks
scene PeopleYard
spawn Human 2 1.58
spawn Plank -2.5 1.19 90
spawn Crate 0 0.5
spawn Pistol 0.2 1.12
spawn Rifle -1.2 0.14 180
spawn Knife -2.5 5 -90
step 1.5
expect Knife SharpBehaviour.joint != null
screenshot weapons_range_1_ready.png
# The pistol fires twice at the person (the activation protocol, as the F key or a hand does).
invoke Pistol Activate CallActivate
frames 1
screenshot weapons_range_2_pistol.png
step 0.5
invoke Pistol Activate CallActivate
step 0.5
expect Pistol WeaponBehaviour.shots == 2
expect count Wound >= 2
# The rifle, lying upside down and so facing left, fires while switched on: every round goes into the plank.
invoke Rifle Activate CallActivate
frames 1
screenshot weapons_range_3_rifle.png
step 0.3
invoke Rifle Activate CallActivate
step 0.5
expect Rifle WeaponBehaviour.shots >= 3
expect count BulletHole >= 3
screenshot weapons_range_4_after.png
dump weapons_range.json
# The knife is still held in the plank by its weld.
expect Knife SharpBehaviour.joint != null
expect Knife FixedJoint2D.connectedBody != null
expect errors == 0
