# offscreen: people from the catalogue's Entity tab: the tab shows the Human and the Android with their
# icons; one is dragged into the Ground world, the other placed in tap mode, and both stand on the floor.
scene Ground
frames 5
expect errors == 0
catalogue tab Entity
frames 2
ui expect Catalogue/Panel/ListEntity/Viewport/Content/HumanCell visible == true
ui expect Catalogue/Panel/ListEntity/Viewport/Content/AndroidCell visible == true
screenshot sandbox_people_tab.png

# Drag mode (the default): the Human's cell is dragged into the world and let go above the floor.
catalogue drag Human -1 1.7
frames 1
expect exists Human
expect missing Human#1
expect Human position.x near -1 0.01

# Tap mode: tap the Android's cell, then press in the world.
catalogue mode 0
catalogue pick Android
frames 1
pointer move 1.5 1.7
pointer down 1.5 1.7
frames 1
pointer up 1.5 1.7
frames 1
expect exists Android
expect missing Android#1
expect Android position.x near 1.5 0.01

# Both stand: the torso at standing height and upright, every part alive.
step 3
expect Human position.y near 1.58 0.08
expect Human rotation.z near 0 8
expect Human LivingBehaviour.health > 0
expect Android position.y near 1.58 0.08
expect Android rotation.z near 0 8
expect Android LivingBehaviour.health > 0
expect errors == 0
screenshot sandbox_people.png
