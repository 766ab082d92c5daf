# offscreen: in the Space world's open bay a person without a suit runs out of air and dies, while a
# person who was dressed in a space suit on the deck and then carried into the bay breathes on.
scene Space
frames 5
expect errors == 0
ui hide Catalogue/Panel
spawn Human -8.5 5
spawn Human -2 1.7
step 1
# The suit falls onto the second person on the deck and dresses every part.
spawn SpaceSuit -2 3.4
step 1.5
expect count SpaceSuit == 0
expect Head#1 ClothesController.wearedCloth.path == "Head/SpaceCloth"
screenshot people_space_suit/01_dressed.png
# Carry the suited person into the bay by the chest.
pointer move -2 1.55
pointer down -2 1.55
frames 2
expect Tools DragTool.isDrag == true
pointer move -4 3
step 0.3
pointer move -6.5 5
step 0.5
pointer up -6.5 5
step 1
expect Head#1 LivingBehaviour.isDrowing == false
expect Head LivingBehaviour.isDrowing == true
step 8
expect Head LivingBehaviour.oxygen <= 0
expect Head#1 LivingBehaviour.oxygen == 100
step 10
expect Head LivingBehaviour.health <= 0
expect Head#1 LivingBehaviour.health == 100
expect errors == 0
screenshot people_space_suit/02_in_the_bay.png
dump people_space_suit/world.json
